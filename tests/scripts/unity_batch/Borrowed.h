#pragma once
// What only Opens.cpp includes: a type, a function declared and a class declared ahead.
struct Point {
    int x;
    int y;
};
int Distance(int from, int to);
struct Painter;
