# Market hours, refusals, trailing, brackets, trade scale, exits, wait level.
