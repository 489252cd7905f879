// The computer's levels 2 and 3: a minimax search with alpha-beta cuts over the board as cell sets; see lookahead.h.
#include "pellicor/lookahead.h"

#include <algorithm>
#include <array>
#include <vector>

#include "pellicor/computer.h"
#include "pellicor/reach.h"

namespace pellicor {

namespace {

// Above the worth of any position the search judges, so that a won game outweighs them all. A worth at or below
// kLost is a game lost by force.
constexpr int kWin = 1 << 20;
constexpr int kLost = -kWin / 2;
constexpr int kInfinity = 2 * kWin;

// How a level searches. Worths are in cells: the lead in cells owned plus the lead in cells reached first.
struct Plan {
  int depth;         // moves searched, both sides' counted, the computer's own first
  int person_depth;  // the computer's moves looked at against a person's likely replies; 0: never
};
constexpr Plan kLevel2{2, 0};
constexpr Plan kLevel3{8, 5};

// Level 3 plays for a person's likely replies only when its best colour leaves it behind by more than this: a game
// that the best replies would win for the person may still be won if the person plays as people do. Ahead or
// close, it keeps to the best replies, which a thinking person gets no hold on. Even behind, it names no colour
// that the best replies win by force while another colour does not lose so.
constexpr int kBehind = 30;

struct Child {
  SetBoard board;
  int colour;
  int cells;  // the mover's, after the move
};

// Every allowed colour's move, those that take the most cells first: the best move tends to be among them, and
// searched first it cuts the search of the others short. Held in place, as the search makes thousands.
class Children {
 public:
  Children(const SetBoard& board, int player) {
    for (int colour = 1; colour <= kColours; ++colour) {
      if (!board.Allowed(colour)) continue;
      Child& child = children_[count_++];
      child = Child{board, colour, 0};
      CaptureSet(child.board, player, colour);
      child.cells = child.board.Cells(player);
    }
    std::stable_sort(begin(), end(), [](const Child& a, const Child& b) { return a.cells > b.cells; });
  }
  Child* begin() { return children_.data(); }
  Child* end() { return children_.data() + count_; }
  std::size_t size() const { return count_; }
  const Child& operator[](std::size_t i) const { return children_[i]; }

 private:
  std::array<Child, kColours> children_;
  std::size_t count_ = 0;
};

class Search {
 public:
  explicit Search(const SetBoard& root) : groups_(root) {}

  // A child's worth to the player who made its move, looking `depth` moves deep counting that move, in the
  // window (alpha, beta) of that player's worths: outside it, only a bound on that side of the window.
  int Worth(const Child& child, int player, int depth, int alpha, int beta, int ply) const {
    if (child.cells > kWinningCount) return kWin - ply;  // the sooner the better
    if (depth == 1) return Judge(child.board, player);
    const int other = 3 - player;
    int best_reply = -kInfinity;
    int floor = -beta;
    for (const Child& reply : Children(child.board, other)) {
      best_reply = std::max(best_reply, Worth(reply, other, depth - 1, floor, -alpha, ply + 1));
      floor = std::max(floor, best_reply);
      if (floor >= -alpha) break;  // this child is already worse for `player` than one searched before
    }
    return -best_reply;
  }

  // A child's worth to `player` when the other answers every move by taking the most cells, looking at `depth`
  // of the player's own moves.
  int WorthAgainstPerson(const Child& child, int player, int depth, int ply) const {
    if (child.cells > kWinningCount) return kWin - ply;
    SetBoard answered = child.board;
    const int person = 3 - player;
    CaptureSet(answered, person, TakesMost(answered, person));
    if (answered.Cells(person) > kWinningCount) return -(kWin - ply - 1);
    if (depth == 1) return Judge(answered, player);
    int best = -kInfinity;
    for (const Child& next : Children(answered, player))
      best = std::max(best, WorthAgainstPerson(next, player, depth - 1, ply + 2));
    return best;
  }

 private:
  int Judge(const SetBoard& board, int player) const {
    return board.Cells(player) - board.Cells(3 - player) + ReachLead(board, groups_, player);
  }

  FreeGroups groups_;
};

int Choose(const SetBoard& board, int player, const Plan& plan) {
  const Search search(board);
  Children children(board, player);
  // The worth of each colour against the best replies. Level 2 needs it exactly only for the best; level 3 for
  // every colour not lost by force, as it may play any of them. On a tie the first, which takes the most cells
  // now, then the lowest colour.
  std::vector<int> worths;
  const Child* best = nullptr;
  int best_worth = -kInfinity;
  for (const Child& child : children) {
    const int floor = plan.person_depth > 0 ? kLost : best_worth;
    worths.push_back(search.Worth(child, player, plan.depth, floor, kInfinity, 1));
    if (worths.back() > best_worth) {
      best_worth = worths.back();
      best = &child;
    }
  }
  if (plan.person_depth == 0 || best_worth >= -kBehind) return best->colour;

  const bool some_not_lost = best_worth > kLost;
  const Child* likely = best;
  int likely_worth = -kInfinity;
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (some_not_lost && worths[i] <= kLost) continue;
    const int worth = search.WorthAgainstPerson(children[i], player, plan.person_depth, 1);
    if (worth > likely_worth) {
      likely_worth = worth;
      likely = &children[i];
    }
  }
  return likely->colour;
}

}  // namespace

int TakesMost(const SetBoard& board, int player) {
  int best_colour = 0;
  int best_cells = 0;
  for (int colour = 1; colour <= kColours; ++colour) {
    if (!board.Allowed(colour)) continue;
    const int cells = CapturedBy(board, player, colour).Count();
    if (cells > best_cells) {
      best_cells = cells;
      best_colour = colour;
    }
  }
  return best_colour;
}

int LevelMove(const Game& game, int player, int level) {
  if (level <= 1) return GreedyMove(game, player);
  return Choose(ReadSetBoard(game), player, level == 2 ? kLevel2 : kLevel3);
}

}  // namespace pellicor
