// Writes the factory presets as preset files: the seed corpus of the preset
// reader fuzzer, always in step with the factory table.

#include "FactoryPresets.h"
#include "PresetXml.h"

#include <fstream>
#include <iostream>
#include <string>

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: " << argv[0] << " <corpus folder>\n";
        return 2;
    }

    int written = 0;
    for (const auto& row : velmora::factoryPresets)
    {
        velmora::Preset preset;
        preset.name = row.name;
        preset.category = row.category;
        preset.params = row.params;

        std::ofstream out (std::string (argv[1]) + "/factory-" + std::to_string (written++) + ".vpreset", std::ios::binary);
        out << velmora::presetToXml (preset);
        if (! out)
            return 1;
    }

    return 0;
}
