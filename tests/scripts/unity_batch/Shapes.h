#pragma once
// A namespace Opens.cpp opens for the rest of the batch.
namespace shapes {
struct Circle {
    double radius;
};
} // namespace shapes
