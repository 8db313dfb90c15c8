#pragma once

// Everything the sample writers and the evaluators use of the
// performance-test state.
#include "perftest/commdatacapture.h"
#include "perftest/perftestconfig.h"
#include "perftest/predicates.h"
#include "perftest/resets.h"
#include "perftest/samplestores.h"
#include "perftest/samplewriters.h"
#include "perftest/testevents.h"
