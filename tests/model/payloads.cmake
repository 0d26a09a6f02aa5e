# Markets, info, bars, journal days, position snapshot and merge.
