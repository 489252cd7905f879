// The board as sets of cells; see cell_sets.h.
#include "pellicor/cell_sets.h"

#include <bit>

#include "pellicor/shape.h"

namespace pellicor {

namespace {

constexpr int Bit(int column, int row) { return kSetRows * (column - 1) + (row - 1); }

CellSet Where(bool (*wanted)(int column, int row)) {
  CellSet set;
  for (int column = 1; column <= kSetColumns; ++column) {
    for (int row = 1; row <= kSetRows; ++row) {
      if (wanted(column, row)) set |= CellSet::Of(column, row);
    }
  }
  return set;
}

// The board, and the rows and columns of the sets' 21 × 12 layout that Touching needs, made once. The layout's
// rows and columns hold row 12 of the even columns too, which is no board cell: a cell above it is still beside
// a cell of the next column.
const CellSet kBoard = Where(IsBoardCell);
const CellSet kNotTopRow = Where([](int, int row) { return row != 1; });
const CellSet kNotBottomRow = Where([](int, int row) { return row != kSetRows; });
const CellSet kOddColumns = Where([](int column, int) { return column % 2 != 0; });
const CellSet kEvenColumns = Where([](int column, int) { return column % 2 == 0; });

}  // namespace

CellSet CellSet::Of(int column, int row) { return OfBit(Bit(column, row)); }

CellSet CellSet::OfBit(int bit) {
  CellSet set;
  set.words_[static_cast<std::size_t>(bit / 64)] = std::uint64_t{1} << (bit % 64);
  return set;
}

CellSet CellSet::Board() { return kBoard; }

bool CellSet::Has(int column, int row) const { return !(*this & Of(column, row)).Empty(); }

int CellSet::Count() const {
  int count = 0;
  for (const std::uint64_t word : words_) count += std::popcount(word);
  return count;
}

// Bit i moves to bit i + kShift (toward the right of the board for a positive shift); bits moved past either
// end are lost.
template <int kShift>
CellSet CellSet::Shifted() const {
  constexpr int kBits = kShift < 0 ? -kShift : kShift;
  static_assert(kBits > 0 && kBits < 64, "the neighbour steps are shorter than a word");
  CellSet set;
  for (std::size_t i = 0; i < kWords; ++i) {
    if constexpr (kShift > 0) {
      set.words_[i] = (words_[i] << kBits) | (i > 0 ? words_[i - 1] >> (64 - kBits) : 0);
    } else {
      set.words_[i] = (words_[i] >> kBits) | (i + 1 < kWords ? words_[i + 1] << (64 - kBits) : 0);
    }
  }
  return set;
}

CellSet CellSet::Touching() const {
  // A step of one bit is a row down, of 12 a column right; a step that leaves its column through the top or
  // bottom row lands on a row it cannot reach, and that row is cut from its result. In the columns either side,
  // a cell of an odd column touches the rows of itself and of the cell above it, a cell of an even column those
  // of itself and of the cell below it (see Neighbours).
  const CellSet down = Shifted<1>() & kNotTopRow;
  const CellSet up = Shifted<-1>() & kNotBottomRow;
  const CellSet rows_beside = *this | (up & kOddColumns) | (down & kEvenColumns);
  return (down | up | rows_beside.Shifted<kSetRows>() | rows_beside.Shifted<-kSetRows>()) & kBoard;
}

CellSet CellSet::GrownThrough(const CellSet& through) const {
  CellSet grown = *this;
  // Grows from the cells taken last, until a step takes nothing more.
  for (CellSet taken = grown; !taken.Empty();) {
    taken = (taken.Touching() & through).Without(grown);
    grown |= taken;
  }
  return grown;
}

CellSet SetBoard::Free() const { return CellSet::Board().Without(owned[1] | owned[2]); }

SetBoard ReadSetBoard(const Game& game) {
  SetBoard board;
  for (int column = 1; column <= kSetColumns; ++column) {
    for (int row = 1; row <= kSetRows; ++row) {
      if (!IsBoardCell(column, row)) continue;
      const CellSet cell = CellSet::Of(column, row);
      board.coloured[static_cast<std::size_t>(game.CellColour[column][row])] |= cell;
      const std::int32_t owner = game.CellOwner[column][row];
      if (owner != 0) board.owned[static_cast<std::size_t>(owner)] |= cell;
    }
  }
  board.colour[1] = game.CellColour[kHome1.column][kHome1.row];
  board.colour[2] = game.CellColour[kHome2.column][kHome2.row];
  return board;
}

CellSet CapturedBy(const SetBoard& board, int player, int colour) {
  const CellSet open = board.coloured[static_cast<std::size_t>(colour)] & board.Free();
  return board.owned[static_cast<std::size_t>(player)].GrownThrough(open);
}

void CaptureSet(SetBoard& board, int player, int colour) {
  board.owned[static_cast<std::size_t>(player)] = CapturedBy(board, player, colour);
  board.colour[static_cast<std::size_t>(player)] = colour;
}

}  // namespace pellicor
