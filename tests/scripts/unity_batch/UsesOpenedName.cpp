// Its own header, but a name of a namespace only Opens.cpp opens.
#include "Shapes.h"

double Radius(const Circle& circle) {
    return circle.radius;
}
