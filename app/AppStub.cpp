// placeholder translation unit so the app library always has one source
