#pragma once
// The program's arguments and its standard output and error.
#include <string>
#include <string_view>
#include <vector>

namespace hc::platform {

enum class Stream { Out, Err };

// The arguments after the program's name, as UTF-8. (Windows hands `argv` over
// in the ANSI code page; the wide command line is read instead.)
std::vector<std::string> Arguments(int argc, char** argv);

// Called once before anything is written: both streams take bytes as they
// are (Windows would turn "\n" into "\r\n"), and a Windows console is asked
// to understand the progress line's escape sequence.
void PrepareStandardStreams();

// True when the stream is a terminal (a console window on Windows).
bool IsTerminal(Stream stream);

// Writes the bytes through the C library's buffer. A Windows console is
// given UTF-8 text as UTF-16 (WriteConsoleW), since it would show UTF-8 bytes
// as garbage; other bytes, and every file or pipe, get the bytes as they are.
// False when they cannot be written.
bool Write(Stream stream, std::string_view bytes);

// Pushes what the C library holds for the stream; false when it cannot.
bool Flush(Stream stream);

// How a reader of text in a file or a pipe expects it on this system. On
// Windows: the console's output code page (936, GBK, on Simplified Chinese
// Windows; 950, Big5, on Traditional Chinese Windows),
// or, for a process without a console, the ANSI code page (what Notepad and
// other programs assume of a file that carries no mark), and CR LF line
// ends. On Linux: 65001 (UTF-8) and LF.
unsigned RedirectedCodePage();
std::string_view RedirectedLineEnd();

}  // namespace hc::platform
