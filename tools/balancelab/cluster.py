"""`tools/balance cluster --workers N`: a Dask scheduler and N workers on 127.0.0.1, for trying
a sweep's --scheduler path on one machine. Runs until interrupted."""
import os
import signal
import sys
import time


def serve(workers, port):
    from distributed import Client, LocalCluster

    # One thread a worker: each task is a game process that wants a core to itself.
    cluster = LocalCluster(n_workers=workers, threads_per_worker=1, processes=True, host="127.0.0.1",
                           scheduler_port=port, dashboard_address="127.0.0.1:0", silence_logs=40)
    client = Client(cluster)
    client.wait_for_workers(workers)
    pids = client.run(os.getpid)
    print("scheduler %s" % cluster.scheduler_address, flush=True)
    for address, pid in sorted(pids.items()):
        print("worker %s pid %d" % (address, pid), flush=True)
    stop = []
    signal.signal(signal.SIGTERM, lambda *_: stop.append(1))
    signal.signal(signal.SIGINT, lambda *_: stop.append(1))
    while not stop:
        time.sleep(0.2)
    client.close()
    cluster.close()
    return 0


if __name__ == "__main__":
    sys.exit(serve(int(sys.argv[1]), int(sys.argv[2]) if len(sys.argv) > 2 else 0))
