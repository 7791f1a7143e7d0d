// The path search of the pair placer and the queries on a level's lines that it shares with it.
//
// The search is a greedy walk, not a shortest-path search: each step moves to the free
// neighbour nearest to the target (ties fall to the board's random neighbour order) and a
// stuck walk backs up to the last cell that may still branch. These work on the level's own
// board and pairs; nothing in a play calls them.
#pragma once

#include <optional>
#include <vector>

#include "generator/AStarNote.h"
#include "generator/AStarPath.h"
#include "engine/core/Random.h"
#include "model/GameLevel.h"

// The walk gives up after this many steps.
inline constexpr int kAStarStepLimit = 1001;

// A path of orthogonal neighbours from start to target that crosses no hole, no line and no
// token of another item; none when either cell is none or a hole, when backing up finds no
// cell that may branch, or after kAStarStepLimit steps. The level is not changed.
std::optional<AStarPath> GetAStarPath(const GameLevel& level, const LatticePtr& startLattice,
                                      const LatticePtr& targetLattice, engine::RandomSequence& random);

// Some pair's line has a coordinate with the cell's x and y.
bool LatticeInTargetLine(const GameLevel& level, const LatticePtr& thisLattice);

// Some note of the list has that very cell.
bool AStarNoteLineContains(const std::vector<AStarNote>& noteLine, const LatticePtr& thisLattice);

// From the second-last note back to the first: the first note linked to fewer cells than its
// cell has usable neighbours (counted afresh with the board's neighbour query, so the count
// draws from `random` as the query does); none when no note qualifies.
AStarNote* GetLastCrossNote(const GameLevel& level, std::vector<AStarNote>& noteLine, engine::RandomSequence& random);

// Every cell of the board, holes included, lies on some line; so a board with a hole never passes.
bool CheckAllNote(const GameLevel& level);

// |x1 − x2| + |y1 − y2|.
float LatticeSistance(const Lattice& lattice01, const Lattice& lattice02);
