#pragma once

#include <optional>

// A plot of one model object. Derived plots hold their data, draw it all in
// draw() and redraw one element (or all) in update().
class APlot {
public:
    virtual ~APlot() = default;

    virtual void draw();
    virtual void update(std::optional<int> index = std::nullopt);

    bool initialized() const { return _init; }

protected:
    bool _init = false; // set by draw() once the first full drawing is done
};
