// A function a header it does not include declares.
int Far() {
    return Distance(1, 5);
}
