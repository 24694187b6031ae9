// One node of a grid path search: where it is, what passing through it costs,
// whether it is a wall, its neighbour slots, and the search's costs and parent.
// The grid that owns the nodes fills the neighbour slots; a node never owns the
// nodes it points at.
#pragma once
#include <vector>

namespace game {

template <class T>
class AStarNode {
 public:
  T Pos{};
  int Expend = 1;  // the cost of passing through
  bool IsWall = false;
  std::vector<AStarNode<T>*> AroundNodes;  // neighbour slots, empty (nullptr) until the grid fills them
  int G = 0;                               // cost from the start
  int H = 0;                               // estimated cost to the end
  AStarNode<T>* Parent = nullptr;          // the node the search came from

  explicit AStarNode(T pos) : Pos(pos) {}
  AStarNode(T pos, int aroundCount) : Pos(pos), AroundNodes(aroundCount > 0 ? static_cast<size_t>(aroundCount) : 0, nullptr) {}

  int F() const { return G + H; }

  // Forgets the last search; the position, cost, wall flag and neighbours stay.
  void Reset() {
    Parent = nullptr;
    G = 0;
    H = 0;
  }
};

}  // namespace game
