#pragma once
// The program as Structured Text that any IEC 61131-3 compiler reads. One cycle of it is one tick
// of the chart as the standard runs it, so a controller whose task runs it every tick length
// gives the same step activity cycle by cycle as the chart's own run.
#include <string>

#include "exportplc/Programme.h"

std::string EcritureSt(const TProgrammeExport& p);
