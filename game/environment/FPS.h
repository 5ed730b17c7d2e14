#pragma once
// A small draggable frame-rate window for development: the average frame rate
// over each reading period, coloured green, red or yellow by how good it is.

#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/gui.h"

namespace game {

class FPS : public engine::Component {
public:
    engine::gui::Rect startRect{10, 10, 75, 50};
    bool updateColor = true;
    bool allowDrag = true;
    float frequency = 0.5f;  // seconds of scaled time between readings
    int nbDecimal = 1;
    float accum = 0;
    int frames = 0;
    engine::Color color = engine::Color::white();
    std::string sFPS;
    engine::gui::Style style;  // made from the skin's label style on first use

    void start() override;
    void update() override;
    void onGui() override;

    // The reading's text and colour bands, as the window shows them.
    static std::string formatReading(float fps, int decimals);
    static engine::Color readingColor(float fps);

private:
    engine::Routine readings();
    bool styleMade_ = false;
};

}  // namespace game
