// A type of a header it does not include.
int Width(const Point& corner) {
    return corner.x;
}
