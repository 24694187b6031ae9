#include <cstdio>
int main() { std::puts("lanerun"); return 0; }
