#pragma once
// Windows' error codes as the errno values the messages are made from.
#include <windows.h>

namespace hc::platform {

// The errno value that names `error` (a GetLastError() code); EIO where none
// does. A file another program holds open (ERROR_SHARING_VIOLATION) is
// EBUSY, a part of it another program locked (ERROR_LOCK_VIOLATION) ETXTBSY.
int ErrnoOf(DWORD error);

inline int LastErrno() { return ErrnoOf(GetLastError()); }

}  // namespace hc::platform
