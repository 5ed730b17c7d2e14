#pragma once
// Every sound of the game, by its asset name below sounds/.

#include <functional>
#include <string>
#include <vector>

#include "synth.h"

namespace soundgen {

struct Sound {
    std::string name;  // "click" → sounds/click.wav
    std::function<Buffer()> make;
};

const std::vector<Sound>& effects();
const std::vector<Sound>& music();

}  // namespace soundgen
