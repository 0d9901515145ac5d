#pragma once
// The line rule of formula files, in one place: a line ends at CR LF, a lone
// CR or a lone LF.
#include <cstddef>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <utility>

namespace hc {

// Hands over the complete lines of p[0, n) as line(text without its end,
// where the next line starts) and returns where the first line not handed
// over starts. Until `atEnd`, a last line without its end and a CR that may
// be the first half of a CR LF wait for the next block; at the end a last
// line without an end counts, and no empty line follows a final line end.
// `clearUpTo`: p[0, clearUpTo) is known to hold no CR or LF (a line that
// waited for the next block is not searched again).
//
// With `emptyRun`, a run of empty lines of the same end (CR LF or LF) after
// an empty line is handed over as emptyRun(n, where the next line starts)
// instead of n calls of `line`: a billion blank lines are scanned as bytes,
// not as a billion lines.
template <class Line, class EmptyRun>
size_t SplitLines(const char* p, size_t n, bool atEnd, Line&& line, size_t clearUpTo, EmptyRun&& emptyRun) {
  constexpr bool kRuns = !std::is_same_v<std::decay_t<EmptyRun>, std::nullptr_t>;
  const auto find = [&](size_t from, char c) {
    const void* hit = std::memchr(p + from, c, n - from);
    return hit ? static_cast<size_t>(static_cast<const char*>(hit) - p) : n;
  };
  // The next CR and LF are searched for separately with memchr, each only
  // when the last one found has been passed.
  size_t start = 0, nextCr = 0, nextLf = 0;
  bool crKnown = false, lfKnown = false;
  while (start < n) {
    const size_t from = start < clearUpTo ? clearUpTo : start;
    if (!crKnown || nextCr < start) nextCr = find(from, '\r'), crKnown = true;
    if (!lfKnown || nextLf < start) nextLf = find(from, '\n'), lfKnown = true;
    const size_t end = nextCr < nextLf ? nextCr : nextLf;
    if (end == n) {
      if (!atEnd) return start;
      line(std::string_view(p + start, n - start), n);
      return n;
    }
    size_t after = end + 1;
    if (end == nextCr) {
      if (after == n && !atEnd) return start;
      if (after < n && p[after] == '\n') ++after;
    }
    const size_t lineStart = start;
    line(std::string_view(p + start, end - start), after);
    start = after;
    if constexpr (kRuns) {
      // An empty line, and more of its kind after it: counted, not handed
      // over one by one. A CR at the end of the block may be half a CR LF
      // and is left to the search above.
      const bool crLf = after - end == 2;
      if (end == lineStart && (crLf || p[end] == '\n')) {
        size_t run = 0;
        if (crLf) {
          while (start + 1 < n && p[start] == '\r' && p[start + 1] == '\n') start += 2, ++run;
        } else {
          while (start < n && p[start] == '\n') ++start, ++run;
        }
        if (run > 0) emptyRun(run, start);
      }
    }
  }
  return start;
}

template <class Line>
size_t SplitLines(const char* p, size_t n, bool atEnd, Line&& line, size_t clearUpTo = 0) {
  return SplitLines(p, n, atEnd, std::forward<Line>(line), clearUpTo, nullptr);
}

}  // namespace hc
