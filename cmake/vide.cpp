// An empty unit, for a folder whose library has no source yet.
