// Temporary entry point until the program layer lands.
int main() { return 0; }
