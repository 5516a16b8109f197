// A class only declared ahead, in a header it does not include.
bool Paints(const Painter* painter) {
    return painter != nullptr;
}
