// The board as sets of cells, one bit a cell, for the computer's lookahead: the capture of board.h made on whole
// sets at once, fast enough to be tried thousands of times for one move.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "pellicor/state.h"

namespace pellicor {

// Cells of the 21 columns that hold board cells, 12 rows each, column by column: the cell at (column, row) is
// bit 12 × (column − 1) + (row − 1). Row 12 of the even columns is no board cell, and its bits stay clear.
inline constexpr int kSetRows = 12;
inline constexpr int kSetColumns = 21;

class CellSet {
 public:
  static constexpr std::size_t kWords = 4;

  constexpr CellSet() = default;
  static CellSet Of(int column, int row);
  // The cell of one bit, as ForEach names it.
  static CellSet OfBit(int bit);
  // The 242 board cells.
  static CellSet Board();

  bool Has(int column, int row) const;
  bool Empty() const { return (words_[0] | words_[1] | words_[2] | words_[3]) == 0; }
  int Count() const;
  // Calls visit(bit) for every cell of the set, lowest bit first.
  template <class Visit>
  void ForEach(Visit&& visit) const {
    for (std::size_t i = 0; i < kWords; ++i) {
      for (std::uint64_t word = words_[i]; word != 0; word &= word - 1)
        visit(64 * static_cast<int>(i) + std::countr_zero(word));
    }
  }

  // Written here, so that every caller gets them inline: the search spends its time in them.
  CellSet operator&(const CellSet& other) const {
    CellSet set;
    for (std::size_t i = 0; i < kWords; ++i) set.words_[i] = words_[i] & other.words_[i];
    return set;
  }
  CellSet operator|(const CellSet& other) const {
    CellSet set;
    for (std::size_t i = 0; i < kWords; ++i) set.words_[i] = words_[i] | other.words_[i];
    return set;
  }
  // The cells of this set that are not in `other`.
  CellSet Without(const CellSet& other) const {
    CellSet set;
    for (std::size_t i = 0; i < kWords; ++i) set.words_[i] = words_[i] & ~other.words_[i];
    return set;
  }
  CellSet& operator|=(const CellSet& other) { return *this = *this | other; }
  friend bool operator==(const CellSet&, const CellSet&) = default;

  // The cells that touch a cell of this set, on the board (the set's own cells only where they touch another).
  CellSet Touching() const;
  // This set and every cell of `through` joined to it through cells of `through`.
  CellSet GrownThrough(const CellSet& through) const;

 private:
  template <int kShift>
  CellSet Shifted() const;

  std::array<std::uint64_t, kWords> words_{};
};

// A position as the lookahead sees it: the cells each player owns, each player's colour, and where each colour lies.
// A free cell never changes colour, so the colour sets hold for a whole search and a move changes only its mover's
// cells and colour.
struct SetBoard {
  std::array<CellSet, kColours + 1> coloured;  // where each colour 1..6 lies; only the free cells' colours count
  std::array<CellSet, 3> owned;                // players 1 and 2
  std::array<int, 3> colour{};                 // the colour of each player's home cell

  // Free cells, of any colour.
  CellSet Free() const;
  // A colour may be named only while neither player holds it.
  bool Allowed(int colour_named) const { return colour_named != colour[1] && colour_named != colour[2]; }
  int Cells(int player) const { return owned[player].Count(); }
};

SetBoard ReadSetBoard(const Game& game);

// The cells `player` would own after naming `colour`: its territory and every free cell of that colour joined to
// it through free cells of that colour, as Capture takes them.
CellSet CapturedBy(const SetBoard& board, int player, int colour);
// The move itself: the territory grows as CapturedBy says and takes the colour.
void CaptureSet(SetBoard& board, int player, int colour);

}  // namespace pellicor
