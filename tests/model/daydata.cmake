# Day data, its records and the shared readers.
