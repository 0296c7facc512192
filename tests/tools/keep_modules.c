/* Preloaded into test processes: shared libraries stay mapped until exit, so LeakSanitizer can name the
   module of every allocation (Mesa unloads its driver when the display closes, and leaks reported from an
   unloaded module cannot be matched by the suppressions file). */
int dlclose(void* handle)
{
    (void)handle;
    return 0;
}
