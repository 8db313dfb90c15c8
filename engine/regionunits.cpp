#include "regionunits.h"

// Each variant adds its item here as it joins the bench.
const CRegionProtocol* FindRegionUnit(int item)
{
    switch (item) {
    default:
        return nullptr;
    }
}
