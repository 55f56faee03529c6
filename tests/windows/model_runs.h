// The plug-in DLL held against the reference model, compiled into the test host.
#pragma once

#include <cstddef>

#include "tests/cases/lookup_cases.h"
#include "tests/windows/tally.h"

namespace vqwin {

// Seeded random texts and keys: every getter, every kind, buffer sizes 0, 1, one short of the
// field, exact fit and more, every text start alignment within 64 bytes, and (on 32-bit x86)
// every stack offset.
void RunRandomTexts(const vqcases::Getters& getters, unsigned rounds, Tally& tally);

// About `bytes` of rename data, looked up at its start, middle and end, in both letter cases,
// through the widening and for keys it does not hold.
void RunLargeText(const vqcases::Getters& getters, std::size_t bytes, Tally& tally);

// Rename data that makes the search change its probes part way, moving their anchor left and
// right (vqref::NearMissText), with the key framed at every start around every place where they
// changed, alone and right after a bare occurrence, looked up through the DLL's GetTitle. The
// places are learnt from the traced twin of the path the DLL takes on this processor, run on the
// same text at the same address; where that path is the scalar one, around every 64 KB.
void RunPlanChanges(const vqcases::Getters& getters, Tally& tally);

}  // namespace vqwin
