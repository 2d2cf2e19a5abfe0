"""tools/balance: bot sweeps on one machine or a Dask cluster, and their report."""
