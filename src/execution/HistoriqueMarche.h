#pragma once
// The history of a run, for going back in time. The engine is deterministic: a tick depends only
// on the components' records, the steps' activity and times, the title counter, the chart and
// the settings. So the history keeps the whole state every 32 ticks and after every press or
// release the student makes during the run (the state the next tick starts from), and rebuilds
// any other tick by running the ticks again from the snapshot before it, drawing nothing. Going
// back and forward again gives the same ticks byte for byte.
//
// An edit of the circuit (a component added, deleted or modified), of the chart, or a change of
// a setting the ticks read (speeds, tick length) during the run closes the history there: going
// back stops at the first snapshot taken after it. At most 8192 snapshots are kept (the oldest
// go first): 100 000 ticks of the largest circuit take about 20 MB, and the presses and releases
// of a long session cannot take the history past about 50 MB.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// The tick the circuit and the chart show, counted from Execute (0), and the oldest and the
// latest ticks the history can show.
int64_t TickHistorique();
int64_t PremierTickHistorique();
int64_t DernierTickHistorique();

// Called by run control: a new run (snapshot of tick 0), a tick run (the history grows, and a
// tick run from a point in the past starts a new branch: the ticks after it are dropped), a
// press or release by the student during the run.
void DebutHistorique();
// Told when the history starts afresh (a run starts, Reset puts it back to where it started).
inline std::vector<std::function<void()>> SurDebutHistorique;
void NoterTick();
void NoterActionManuelle();

// Puts back the state after tick t (within the history): the snapshot before it, then the ticks
// between run again on surfaces that draw nothing. Nothing is drawn and nothing paused: run
// control's AllerAuTick does that. False when t lies outside or the history was closed by an edit
// since; nothing changes then.
bool RejouerJusquAu(int64_t t);

// How many snapshots are kept and their size in bytes, for the benchmarks.
size_t NbInstantanes();
size_t OctetsHistorique();

void ReinitialiserHistorique();  // start-up state: no history
