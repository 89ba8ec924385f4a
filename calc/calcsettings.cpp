#include "calc/calcsettings.h"

#include "platform/profilestore.h"
#include "platform/registry.h"

CCalcSettings calcSettings;

namespace {

const char* const kSection = "rgs730-settings";

// Every field with its registry value name, in the order they are read and written.
template <typename Settings, typename Visit>
void ForEachField(Settings& s, Visit visit) {
    visit("comp_zn", s.comp_zn);
    visit("calib_zn", s.calib_zn);
    visit("v1", s.v1);
    visit("v2", s.v2);
    visit("v3", s.v3);
    visit("v4", s.v4);
    visit("v5", s.v5);
    visit("v6", s.v6);
    visit("v7", s.v7);
    visit("v8", s.v8);
    visit("HvolKkalFlag", s.HvolKkalFlag);
    visit("Ideal", s.Ideal);
    visit("c1_1", s.c1_1);
    visit("c1_2", s.c1_2);
    visit("c2_1", s.c2_1);
    visit("c2_2", s.c2_2);
    visit("c3_1", s.c3_1);
    visit("c3_2", s.c3_2);
    visit("c4", s.c4);
    visit("c5", s.c5);
    visit("c6_1", s.c6_1);
    visit("c6_2", s.c6_2);
    visit("c7", s.c7);
    visit("c8", s.c8);
    visit("AutoZnak", s.AutoZnak);
    visit("SummC6C7C8", s.SummC6C7C8);
}

}  // namespace

void CCalcSettings::LoadFromRegistry() {
    const platform::CProfileStore profile(kSection);
    ForEachField(*this,
                 [&](const char* name, int& field) { field = profile.ReadInt(name, field); });
}

bool CCalcSettings::SaveToRegistry(int* error) const {
    // One write for the whole section: a failure is one answer, and a big file is written once
    // rather than once a value.
    platform::RegistryBatch batch;
    platform::CProfileStore profile(kSection);
    ForEachField(*this, [&](const char* name, const int& field) { profile.WriteInt(name, field); });
    return batch.Commit(error);
}
