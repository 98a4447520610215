"""The programs the generator runs, found on the PATH like any other command."""

import shutil
import sys


def find(name, package):
    """The path of a program on the PATH; stops, naming the Debian package that
    provides it, when there is none."""
    path = shutil.which(name)
    if path is None:
        sys.exit("generate_assets: %s is not on the PATH (Debian package %s)" % (name, package))
    return path
