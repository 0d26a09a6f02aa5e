# Journal categories and runs, CSV days, combined view, live bar, chart indicators.
