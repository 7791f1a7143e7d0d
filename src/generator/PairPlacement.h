// The pair placer: lays one pair per item on a level's board, joined by a found path, grows
// every line outward at both ends, and keeps the first result whose lines cover the board.
// These are authoring operations on the level's own board and pairs; nothing in a play calls them.
#pragma once

#include <vector>

#include "engine/core/Random.h"
#include "model/GameLevel.h"

// Each item gets at most this many tries at a start, a target and a path between them.
inline constexpr int kPairPlacementTries = 101;

// What AutoSetTargetPoint did: whether the lines cover the board, and after how many attempts.
struct AutoSetResult {
    bool covered = false;
    int attempts = 0;
};

// Clears the level and repeats placing and growing until the lines cover the board, at most
// maxAttempts times; when no attempt covers it the level is left cleared. An empty `items`
// changes nothing (0 attempts). One state of `random` gives one result on every machine.
AutoSetResult AutoSetTargetPoint(GameLevel& level, const std::vector<ItemPtr>& items, int maxAttempts, engine::RandomSequence& random);

// For each item in order (none skipped): up to kPairPlacementTries random start and target
// cells among the free ones, kept once a path joins them. An item that finds none gets no pair.
void SetNewTargetPointFromItems(GameLevel& level, const std::vector<ItemPtr>& items, engine::RandomSequence& random);

// The free cells (no hole, no token, on no line), x from 0 up and within it y from 0 up.
std::vector<LatticePtr> GetCanSetItemPointLattcies(const GameLevel& level);

// Grows every line in passes until no line end can grow, then tells whether they cover the board.
bool LineFullAllLattice(GameLevel& level, engine::RandomSequence& random);

// Moves each token of the pair at most one cell outward onto a free neighbour, lengthening the
// line at that end; true when at least one moved.
bool FullSideLattice(GameLevel& level, TargetPointInfo& thisTargetPoint, engine::RandomSequence& random);
