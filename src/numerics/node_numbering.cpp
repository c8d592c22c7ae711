#include "numerics/node_numbering.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "base/host.h"

int Node_Groups::Add(std::span<const int> nodes) {
    nodes_.insert(nodes_.end(), nodes.begin(), nodes.end());
    start_.push_back(static_cast<int>(nodes_.size()));
    return Count();
}

std::span<const int> Node_Groups::operator[](int g) const {
    if (g < 1 || g > Count()) throw std::out_of_range("Node_Groups: group " + std::to_string(g));
    return std::span<const int>(nodes_).subspan(static_cast<std::size_t>(start_[g - 1]),
                                                static_cast<std::size_t>(start_[g] - start_[g - 1]));
}

namespace {

// The groups that hold each node, in increasing group order, each group once:
// node n's groups are groups[first[n] .. first[n + 1]).
struct Incidence {
    std::vector<int> first;
    std::vector<int> groups;
};

Incidence Groups_Of_Nodes(int num_nodes, const Node_Groups& node_groups) {
    Incidence inc;
    inc.first.assign(static_cast<std::size_t>(num_nodes) + 2, 0);
    std::vector<int> last(static_cast<std::size_t>(num_nodes) + 1, 0);
    for (int g = 1; g <= node_groups.Count(); ++g)
        for (int n : node_groups[g]) {
            if (n < 1 || n > num_nodes)
                throw std::out_of_range("node " + std::to_string(n) + " of group " + std::to_string(g) +
                                        " outside 1.." + std::to_string(num_nodes));
            if (last[n] != g) {
                last[n] = g;
                ++inc.first[n + 1];
            }
        }
    for (int n = 1; n <= num_nodes + 1; ++n) inc.first[n] += inc.first[n - 1];
    inc.groups.resize(static_cast<std::size_t>(inc.first[num_nodes + 1]));
    std::vector<int> fill(inc.first.begin(), inc.first.end() - 1);
    std::fill(last.begin(), last.end(), 0);
    for (int g = 1; g <= node_groups.Count(); ++g)
        for (int n : node_groups[g])
            if (last[n] != g) {
                last[n] = g;
                inc.groups[fill[n]++] = g;
            }
    return inc;
}

// Selection by degree, as a swap of the smallest into each place; of equal
// degrees the first one met wins.
void Sort_By_Degree(std::span<int> list, const Node_Adjacency& adjacency) {
    for (std::size_t p = 0; p + 1 < list.size(); ++p) {
        int smallest = 1000000;
        std::size_t at = p;
        for (std::size_t q = p; q < list.size(); ++q) {
            int degree = adjacency.Degree(list[q]);
            if (degree < smallest) {
                smallest = degree;
                at = q;
            }
        }
        std::swap(list[p], list[at]);
    }
}

}  // namespace

Node_Adjacency Build_Adjacency(int num_nodes, const Node_Groups& groups) {
    if (num_nodes < 0) throw std::length_error("Build_Adjacency: negative node count");
    Incidence inc = Groups_Of_Nodes(num_nodes, groups);
    Host& host = The_Host();

    Node_Adjacency adjacency;
    adjacency.Start.Reset(num_nodes + 1);
    std::vector<int> neighbours;
    std::vector<int> seen_by(static_cast<std::size_t>(num_nodes) + 1, 0);
    for (int i = 1; i <= num_nodes; ++i) {
        host.Do_Events();
        adjacency.Start[i] = static_cast<int>(neighbours.size());
        seen_by[i] = i;
        for (int k = inc.first[i]; k < inc.first[i + 1]; ++k)
            for (int m : groups[inc.groups[k]])
                if (seen_by[m] != i) {
                    seen_by[m] = i;
                    neighbours.push_back(m);
                }
    }
    adjacency.Start[num_nodes + 1] = static_cast<int>(neighbours.size());
    adjacency.Neighbours.Reset(static_cast<int>(neighbours.size()));
    std::copy(neighbours.begin(), neighbours.end(), adjacency.Neighbours.begin());
    return adjacency;
}

List<int> Reverse_Cuthill_McKee(const Node_Adjacency& adjacency) {
    int n = adjacency.Num_Nodes();
    List<int> sorted = adjacency.Neighbours;
    for (int i = 1; i <= n; ++i)
        Sort_By_Degree(sorted.All().subspan(static_cast<std::size_t>(adjacency.Start[i]) + 1,
                                            static_cast<std::size_t>(adjacency.Degree(i))),
                       adjacency);

    List<int> number(n);
    std::vector<int> queue;
    queue.reserve(static_cast<std::size_t>(n));
    int numbered = 0;
    int lowest_unnumbered = 1;
    auto give_number = [&](int node) {
        number[node] = ++numbered;
        queue.push_back(node);
    };
    std::size_t position = 0;
    while (numbered < n) {
        if (position == queue.size()) {
            // The nodes so far form closed parts of the mesh: start anew.
            while (number[lowest_unnumbered] != 0) ++lowest_unnumbered;
            give_number(lowest_unnumbered);
        }
        int node = queue[position++];
        for (int k = adjacency.Start[node] + 1; k <= adjacency.Start[node + 1]; ++k)
            if (number[sorted[k]] == 0) give_number(sorted[k]);
    }

    List<int> equation(n);
    for (int i = 1; i <= n; ++i) equation[i] = n + 1 - number[i];
    return equation;
}
