#pragma once
// Node numbering for a small matrix profile: the neighbours of every node and
// the reverse Cuthill–McKee order over them. Nothing here knows what a node
// carries, so heat and mechanics number their own node sets with it.

#include <initializer_list>
#include <span>
#include <vector>

#include "base/list.h"

/// Groups of nodes that share matrix entries, such as an element's corners or
/// a bar's two ends, numbered from 1 in the order added. Nodes run from 1.
class Node_Groups {
public:
    int Add(std::span<const int> nodes);
    int Add(std::initializer_list<int> nodes) { return Add(std::span<const int>(nodes.begin(), nodes.size())); }
    int Count() const { return static_cast<int>(start_.size()) - 1; }
    /// The nodes of group g, 1 to Count().
    std::span<const int> operator[](int g) const;

private:
    std::vector<int> start_{0};  // group g holds nodes_[start_[g - 1]] up to nodes_[start_[g]]
    std::vector<int> nodes_;
};

/// The neighbours of node i are Neighbours[Start[i] + 1 .. Start[i + 1]].
struct Node_Adjacency {
    List<int> Start = List<int>(1);
    List<int> Neighbours;

    int Num_Nodes() const { return Start.Count() - 1; }
    int Degree(int node) const { return Start[node + 1] - Start[node]; }
    std::span<const int> Of(int node) const {
        return Neighbours.All().subspan(static_cast<std::size_t>(Start[node]) + 1,
                                        static_cast<std::size_t>(Degree(node)));
    }
};

/// Node i's neighbours are the other nodes of the groups that hold i, taken
/// group by group in order and each node once. Lets events run once per node.
/// A node outside 1..num_nodes throws std::out_of_range.
Node_Adjacency Build_Adjacency(int num_nodes, const Node_Groups& groups);

/// The equation of every node, 1 to Num_Nodes: Cuthill–McKee from node 1 over
/// the neighbours in increasing degree, restarted at the lowest unnumbered node
/// when a part of the mesh is complete, then reversed.
List<int> Reverse_Cuthill_McKee(const Node_Adjacency& adjacency);
