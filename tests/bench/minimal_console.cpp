// Yardstick of the console twin's start-up benchmark, built like it: a
// console program that does nothing.
int wmain() { return 0; }
