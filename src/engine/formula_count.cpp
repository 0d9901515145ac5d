#include "engine/formula_count.h"

#include <algorithm>

namespace hc {

namespace {

using u128 = unsigned __int128;
constexpr u128 kHuge = u128{1} << 127;

u128 Gcd(u128 a, u128 b) {
  while (b != 0) {
    const u128 t = a % b;
    a = b;
    b = t;
  }
  return a;
}

// C(total, r), or kHuge when it is at least kHuge.
u128 BinomialCapped(u128 total, u128 r) {
  if (r > total) return 0;
  if (r > total - r) r = total - r;
  u128 c = 1;
  // After step i, c = C(total - r + i, i), which at least doubles every step
  // (total - r >= r >= i), so the loop ends within 127 steps or at r.
  for (u128 i = 1; i <= r; ++i) {
    // c * (total - r + i) / i is exact; dividing by the common factors
    // first keeps every product below the true value.
    const u128 g = Gcd(c, i);
    const u128 a = c / g;
    const u128 b = (total - r + i) / (i / g);
    if (b != 0 && a > (kHuge - 1) / b) return kHuge;
    c = a * b;
  }
  return c;
}

// The multisets of at most k items from n: C(n + k, k).
u128 MultisetsUpTo(uint64_t n, int64_t k) {
  if (k < 0) return 0;
  return BinomialCapped(u128{n} + static_cast<u128>(k), static_cast<u128>(k));
}

}  // namespace

uint64_t CountDistinctFormulas(uint64_t n, int32_t minLength, int32_t maxLength, uint64_t cap) {
  const int64_t low = std::max<int64_t>(minLength, 0);
  if (maxLength < low) return 0;
  const u128 upTo = MultisetsUpTo(n, maxLength);
  // At least 2^127 multisets up to MaxLength: the largest length alone has
  // more than 2^64 (it holds at least n / (n + MaxLength) of them).
  if (upTo >= kHuge) return cap;
  const u128 distinct = upTo - MultisetsUpTo(n, low - 1);
  return distinct < cap ? static_cast<uint64_t>(distinct) : cap;
}

}  // namespace hc
