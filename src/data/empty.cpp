// Placeholder unit for a folder that has no units yet.
