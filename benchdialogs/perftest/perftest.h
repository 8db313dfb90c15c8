#pragma once

// Everything the sample writers and the evaluators use of the
// performance-test state.
#include "benchdialogs/perftest/commdatacapture.h"
#include "benchdialogs/perftest/perftestconfig.h"
#include "benchdialogs/perftest/predicates.h"
#include "benchdialogs/perftest/resets.h"
#include "benchdialogs/perftest/samplestores.h"
#include "benchdialogs/perftest/samplewriters.h"
#include "benchdialogs/perftest/testevents.h"
