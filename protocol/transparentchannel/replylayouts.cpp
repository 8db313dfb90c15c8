/*
 * Copies a reply's fields into a working record by table lookup, so variants differ only in the
 * tables they pass.
 */
#include "replylayouts.h"

namespace transparent {

int ParseStepReply(unsigned char* record, size_t recordSize, std::span<const Copy> statusCopy,
                   std::span<const StepLayout> steps, int otherResult, int step, const unsigned char* frame,
                   int length)
{
    // Runs before the lookup, so position 0 changes even for an unknown step, and a step's own
    // copy can overwrite it.
    CopyInto(record, recordSize, frame, length, statusCopy);
    const StepLayout* layout = FindStep(steps, step);
    if (!layout)
        return otherResult;
    CopyInto(record, recordSize, frame, length, layout->copies);
    return layout->result;
}

}  // namespace transparent
