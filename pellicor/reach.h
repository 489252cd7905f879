// How a position looks beyond the next moves: the free groups of one colour, which moves take whole, and the
// cells each side would reach first if both took every colour at once. The lookahead judges positions by it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "pellicor/cell_sets.h"

namespace pellicor {

// The free cells of one colour that hang together. A move takes such a group whole or not at all, and a group
// stays whole until it is taken, so the groups of a position hold for every position that follows from it.
class FreeGroups {
 public:
  explicit FreeGroups(const SetBoard& board);

  int Count() const { return static_cast<int>(groups_.size()); }
  // The free groups that touch `cells`, whole; `free` the cells still free.
  CellSet Around(const CellSet& cells, const CellSet& free) const;

 private:
  std::array<std::int16_t, CellSet::kWords * 64> group_of_;  // by bit; −1 for a cell that was not free
  std::vector<CellSet> groups_;
};

// Both sides grow a move at a time, each taking every free group beside what it holds; a group both reach in
// the same move goes to neither. The cells `player` then holds less those the other holds. `groups` are those
// of this position or of one it follows from.
int ReachLead(const SetBoard& board, const FreeGroups& groups, int player);

}  // namespace pellicor
