// Includes what it uses, and a local name spelt as a function of a header before it: it compiles alone.
#include "Shapes.h"

double Steps(const shapes::Circle& circle) {
    const double Distance = 2 * circle.radius;
    return Distance;
}
