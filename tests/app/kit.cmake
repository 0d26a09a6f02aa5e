# kit tests.
