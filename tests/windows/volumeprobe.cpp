// A console client of the Windows system-volume layer, cross-compiled and linked by CI (no
// Windows runs it here): prints the master level in percent, first setting it to the
// argument when one is given. Exits 2 when the layer takes a NaN level.
#include "controls/SystemVolume.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

int main(int argc, char** argv)
{
    QvSystemVolume::Backend& volume = QvSystemVolume::current();
    if (volume.writeLevel(std::numeric_limits<float>::quiet_NaN())) {
        std::fprintf(stderr, "a NaN level was taken\n");
        return 2;
    }
    if (argc > 1) {
        char* end = nullptr;
        const double percent = std::strtod(argv[1], &end);
        if (end == argv[1] || *end != '\0' || !volume.writeLevel(float(percent / 100.0))) {
            std::fprintf(stderr, "cannot set the level to %s %%\n", argv[1]);
            return 1;
        }
    }
    float level = 0.0f;
    if (!volume.readLevel(level)) {
        std::fprintf(stderr, "cannot read the level\n");
        return 1;
    }
    std::printf("%.0f\n", double(level) * 100.0);
    return 0;
}
