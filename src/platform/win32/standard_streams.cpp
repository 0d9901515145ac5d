#include "platform/standard_streams.h"

#include <windows.h>
// After <windows.h>, which it needs.
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "platform/win32/wide_text.h"

namespace hc::platform {

namespace {

FILE* File(Stream stream) { return stream == Stream::Out ? stdout : stderr; }

HANDLE Handle(Stream stream) { return GetStdHandle(stream == Stream::Out ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE); }

bool g_escapes[2] = {false, false};  // the console understands "\x1b[K"

bool WriteConsoleText(HANDLE console, std::wstring_view text) {
  while (!text.empty()) {
    DWORD done = 0;
    const DWORD chunk = static_cast<DWORD>(text.size() < 16384 ? text.size() : 16384);
    if (!WriteConsoleW(console, text.data(), chunk, &done, nullptr) || done == 0) return false;
    text.remove_prefix(done);
  }
  return true;
}

}  // namespace

std::vector<std::string> Arguments(int, char**) {
  std::vector<std::string> words;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide) return words;
  for (int i = 1; i < count; ++i) words.push_back(Utf8FromWide(wide[i]));
  (void)LocalFree(wide);  // fails only for memory LocalAlloc did not give
  return words;
}

void PrepareStandardStreams() {
  for (Stream stream : {Stream::Out, Stream::Err}) {
    (void)std::fflush(File(stream));                   // a stream that cannot be written fails again at the next Write
    (void)_setmode(_fileno(File(stream)), _O_BINARY);  // fails only for a stream that is not open
    DWORD mode = 0;
    const HANDLE handle = Handle(stream);
    if (GetConsoleMode(handle, &mode))
      g_escapes[static_cast<int>(stream)] = (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) ||
                                            SetConsoleMode(handle, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
  }
}

bool IsTerminal(Stream stream) {
  DWORD mode = 0;
  return GetConsoleMode(Handle(stream), &mode) != 0;
}

bool Write(Stream stream, std::string_view bytes) {
  if (bytes.empty()) return true;
  DWORD mode = 0;
  const HANDLE handle = Handle(stream);
  if (GetConsoleMode(handle, &mode)) {
    std::wstring text;
    if (WideFromUtf8(bytes, text)) {
      // Without escape sequences, "clear to the end of the line" becomes
      // blanks over the longest progress line.
      if (!g_escapes[static_cast<int>(stream)])
        for (size_t at; (at = text.find(L"\x1b[K")) != std::wstring::npos;)
          text.replace(at, 3, std::wstring(60, L' ') + L"\r");
      return std::fflush(File(stream)) == 0 && WriteConsoleText(handle, text);
    }
  }
  return std::fwrite(bytes.data(), 1, bytes.size(), File(stream)) == bytes.size();
}

bool Flush(Stream stream) { return std::fflush(File(stream)) == 0; }

unsigned RedirectedCodePage() {
  const UINT console = GetConsoleOutputCP();  // 0 without a console
  return console != 0 ? console : GetACP();
}

std::string_view RedirectedLineEnd() { return "\r\n"; }

}  // namespace hc::platform
