#pragma once
// The C library's converter (Linux only), which the program's own GB18030
// and Big5 tables are checked against.
#include <iconv.h>

#include <cstddef>
#include <string>

namespace hc::test {

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() { iconv_close(cd_); }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  // Converts all of `in` (up to 32 bytes out); false when iconv refuses any of it.
  bool Convert(const void* in, size_t n, std::string& out) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* src = static_cast<char*>(const_cast<void*>(in));
    char buffer[32];
    char* dst = buffer;
    size_t srcLeft = n, dstLeft = sizeof buffer;
    if (iconv(cd_, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1) || srcLeft != 0) return false;
    out.assign(buffer, sizeof buffer - dstLeft);
    return true;
  }

 private:
  iconv_t cd_;
};

}  // namespace hc::test
