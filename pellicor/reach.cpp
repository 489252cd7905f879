// The free groups and the reach of each side; see reach.h.
#include "pellicor/reach.h"

namespace pellicor {

// Each free cell not yet in a group seeds one, grown through free cells of its own colour; marking
// every member at once keeps the later ones from storing the same group again.
FreeGroups::FreeGroups(const SetBoard& board) {
  group_of_.fill(-1);
  const CellSet free = board.Free();
  for (int colour = 1; colour <= kColours; ++colour) {
    const CellSet open = board.coloured[static_cast<std::size_t>(colour)] & free;
    open.ForEach([&](int bit) {
      if (group_of_[static_cast<std::size_t>(bit)] >= 0) return;
      const CellSet group = CellSet::OfBit(bit).GrownThrough(open);
      const auto index = static_cast<std::int16_t>(groups_.size());
      group.ForEach([&](int member) { group_of_[static_cast<std::size_t>(member)] = index; });
      groups_.push_back(group);
    });
  }
}

// The cells in `free` must have been free when the groups were built: others hold −1 in group_of_,
// which is no valid index.
CellSet FreeGroups::Around(const CellSet& cells, const CellSet& free) const {
  CellSet reached;
  (cells.Touching() & free).ForEach([&](int bit) {
    reached |= groups_[static_cast<std::size_t>(group_of_[static_cast<std::size_t>(bit)])];
  });
  return reached;
}

int ReachLead(const SetBoard& board, const FreeGroups& groups, int player) {
  CellSet mine = board.owned[static_cast<std::size_t>(player)];
  CellSet theirs = board.owned[static_cast<std::size_t>(3 - player)];
  CellSet open = board.Free();
  // Only the cells reached last can reach further.
  CellSet my_edge = mine;
  CellSet their_edge = theirs;
  // Each round that reaches anything takes it out of `open`, so the loop must end once neither
  // side gains a cell.
  while (!my_edge.Empty() || !their_edge.Empty()) {
    const CellSet my_next = groups.Around(my_edge, open);
    const CellSet their_next = groups.Around(their_edge, open);
    const CellSet both = my_next & their_next;
    my_edge = my_next.Without(both);
    their_edge = their_next.Without(both);
    mine |= my_edge;
    theirs |= their_edge;
    // A contested group leaves `open` too, so neither side can take it later or grow through it.
    // With 10 cells against 7 and a shared group of 4, the lead stays 3.
    open = open.Without(my_next | their_next);
  }
  return mine.Count() - theirs.Count();
}

}  // namespace pellicor
