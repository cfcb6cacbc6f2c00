// The program that compiles the test programs' precompiled headers (see zx_add_test).
int main() { return 0; }
