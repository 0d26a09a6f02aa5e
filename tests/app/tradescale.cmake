# tradescale tests.
