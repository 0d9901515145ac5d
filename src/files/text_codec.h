#pragma once
// Moved to base/text_codec.h; kept until every includer says so.
#include "base/text_codec.h"
