/*
 * Passes output through the C library's stdout and stderr buffers, so bytes accepted by Write may
 * fail to arrive until Flush reports it.
 */
#include "platform/standard_streams.h"

#include <unistd.h>

#include <cstdio>

namespace hc::platform {

namespace {

FILE* File(Stream stream) { return stream == Stream::Out ? stdout : stderr; }

}  // namespace

std::vector<std::string> Arguments(int argc, char** argv) {
  // argc may be 0, and then argv + 1 would already lie past the closing null pointer.
  return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

void PrepareStandardStreams() {}

bool IsTerminal(Stream stream) { return isatty(stream == Stream::Out ? STDOUT_FILENO : STDERR_FILENO) == 1; }

bool Write(Stream stream, std::string_view bytes) {
  return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), File(stream)) == bytes.size();
}

bool Flush(Stream stream) { return std::fflush(File(stream)) == 0; }

unsigned RedirectedCodePage() { return 65001; }

std::string_view RedirectedLineEnd() { return "\n"; }

}  // namespace hc::platform
