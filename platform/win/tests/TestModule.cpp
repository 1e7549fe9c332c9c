// A small module that the module tests load.
extern "C" int KvTestModuleAnswer() { return 42; }
