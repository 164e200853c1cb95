#pragma once
// The program as a PLCopen TC6 XML 2.01 project: one program whose body is the chart as an SFC,
// with every element placed from the chart's layout grid and linked by local ids, the circuit's
// points as located variables, and a task that runs the program at the chart's tick.
#include <string>

#include "exportplc/Programme.h"

// `date`: the creation time written in the headers, as xsd:dateTime ("2026-12-25T08:50:00").
// What the SFC cannot run by itself (actions on clearing; the timers and edges of conditions,
// called by an action of the program that the project must call each cycle) is added to
// `notes` when given.
std::string EcriturePlcopen(const TProgrammeExport& p, const std::string& date,
                            std::vector<TNote>* notes = nullptr);

// The local time now in that form.
std::string DateIsoMaintenant();
