"""What the host's web-socket checks share: the failure a check raises, and the host's web back
end serving a folder on 127.0.0.1 while a check drives it."""
import re
import subprocess


class Failed(Exception):
    pass


def expect(condition, what):
    if not condition:
        raise Failed(what)


def serve(program, folder, check, label, **options):
    """Starts the host's web back end over the folder and calls check with the port it listens
    on, then stops the host. 0 when the check holds; 1 when the host did not listen or the check
    failed, the reason printed after the label. The options go to subprocess.Popen (env, cwd)."""
    host = subprocess.Popen([program, "--web", folder], stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True, **options)
    try:
        line = host.stdout.readline()
        m = re.search(r"listening http://127\.0\.0\.1:(\d+)/", line)
        if not m:
            print("the host did not listen:", line)
            return 1
        check(int(m.group(1)))
    except Failed as failure:
        print(label + ":", failure)
        return 1
    finally:
        host.terminate()
        host.wait(timeout=20)
    return 0
