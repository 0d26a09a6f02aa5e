# Position arithmetic, outcomes, statistics, formatters, summaries, risk.
