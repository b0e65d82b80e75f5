#pragma once
#include <vector>

namespace morvane {

class BlockBehaviour;

// The blocks of the up to eight cells around a visible cell, the cell itself left out: the
// lower row first, each row from the left. Empty cells give nothing.
std::vector<BlockBehaviour*> BoardNeighbours(int row, int col);

// Whether two cells touch, diagonals included (a cell does not touch itself).
bool AreNeighbours(int rowA, int colA, int rowB, int colB);

} // namespace morvane
