#pragma once
// Work in two steps on two threads: pieces made on a helper thread while the
// calling thread uses the pieces made before them. A save makes the bytes of
// its file while it writes the bytes before them; a run draws candidates
// while it checks the ones before them. At most kPiecesAhead pieces are held
// at once, their room reused from one piece to the next, so the memory stays
// that of a few pieces.
#include <array>
#include <cstddef>
#include <functional>

namespace hc {

// One being made, one being used, and one ready for each side to go on with
// while the other finishes its piece.
inline constexpr size_t kPiecesAhead = 4;

namespace detail {

// MakeAhead on pieces known by their number, 0 … pieces − 1.
void MakeAheadInSlots(size_t pieces, const std::function<bool(size_t)>& make, const std::function<bool(size_t)>& use,
                      bool ahead);

}  // namespace detail

// Calls make(piece) for pieces in turn until it returns false (nothing more
// made), and use(piece) with each piece made, in order, on the calling
// thread, until use returns false (nothing more wanted). With `ahead`, make
// runs on a helper thread while use runs (where no thread can be started,
// they run in turn all the same); without, both run in turn on the calling
// thread, for work too small to be worth a thread. An exception from use
// stops the making and is rethrown once the helper has ended; one from make
// is rethrown after the pieces made before it are used. The pieces are
// `pieces`, reused from one piece to the next: a caller that reserves their
// room on its own thread keeps the helper thread from asking the allocator
// for any (which would give the helper an arena of its own, most of a
// megabyte more memory).
template <class Piece>
void MakeAhead(std::array<Piece, kPiecesAhead>& pieces, const std::function<bool(Piece&)>& make,
               const std::function<bool(Piece&)>& use, bool ahead) {
  detail::MakeAheadInSlots(
      pieces.size(), [&](size_t k) { return make(pieces[k]); }, [&](size_t k) { return use(pieces[k]); }, ahead);
}

// The same with Piece's default-constructed.
template <class Piece>
void MakeAhead(const std::function<bool(Piece&)>& make, const std::function<bool(Piece&)>& use, bool ahead) {
  std::array<Piece, kPiecesAhead> pieces;
  MakeAhead(pieces, make, use, ahead);
}

}  // namespace hc
