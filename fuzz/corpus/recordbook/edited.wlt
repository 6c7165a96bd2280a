"Jem Harrowby","Jem Harrowby","Jem Harrowby","Jem Harrowby","Jem Harrowby","Jem Harrowby","264","8","1","2","70","180","Jem Harrowby","Hand Written","Jem Harrowby","10","1","13","227908"
